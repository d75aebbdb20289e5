setparameter 'Geladen', 'v4';
